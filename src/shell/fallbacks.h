// Helps start-up open a graphics screen: the VESA16 user driver and the search for driver files.
#pragma once
#include <cstdint>
#include <string>

int16_t RegisterVesa16();
int16_t DetectVesa16();
// The directory below the program's drive root that holds a driver file, ending in the path
// separator, or the empty string. Only drive 0 (the program's own drive) is used.
std::string FindDriverDirectory(uint8_t drive);
