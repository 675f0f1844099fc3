#pragma once

#include <string>

class Cls_QsFloor;
class Cls_QsProject;

// A floor as a DXF drawing (millimetres), each part on a layer of its own: the floor's plan on
// PLAN, the devices and joints standing on it on UNITS (a circle at the connection and the
// name), each system's pipes on PIPES_<n> (n the system's place in the project) with their
// sizes written along them, and the risers to other floors on RISERS.
std::string FloorDrawingDxf(Cls_QsProject& project, Cls_QsFloor& floor);
