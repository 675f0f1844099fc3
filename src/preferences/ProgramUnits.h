#pragma once

// Fills the table of units of measure as the program shows values: the built-in units with the
// program's decimals, and the units the program adds (cubic metres per minute and the imperial
// air flows, BTU/h and refrigeration tons, feet, inches for pipe diameters). Done at start-up,
// before the user's unit choices are read.
void AddProgramUnits();
