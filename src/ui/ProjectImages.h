#pragma once

#include <QIcon>
#include <QImage>

// The program's image list: the images of placements, tabs and states by the index the design
// model gives them (0 branch-selector box, 1 indoor unit, 2 available, 3 error or not available,
// 4 indoor unit chosen by hand, 5-7 outdoor systems by family, 8 central controller, 9 warning,
// 10 project, 11 header, 12-13 ventilation unit with DX coil, 14 device through an adapter,
// 15 heat-reclaim ventilation unit), then the outdoor dialog's pictures (16-18 the outdoor unit
// above, level with and below the indoor units, 19 the estimated piping lengths). Drawn from the
// program's own SVG images at every size the screen asks for; an index without image gives an
// empty icon.
QIcon ProjectImage(int index);

// An image with a state image (error or warning) in its lower right corner; the plain image
// when the state is -1.
QIcon ProjectImageWithState(int index, int stateImage);

// The program's own icon (src/ui/icons/program.svg): the window icon and the About box's picture,
// drawn at the usual icon sizes; empty when the image cannot be read.
QIcon ProgramIcon();
// The program's icon drawn at side × side pixels on a transparent ground; null when the picture
// cannot be drawn. The window icon and the icons installed for the desktop are drawn with it.
QImage ProgramIconImage(int side);
