#pragma once

#include "StationTest.h"

// A station database with the demo code lists and vehicles (vehicle 1 is the
// ŠKODA OCTAVIA of the page istp-vozidlo.html), before the program's own
// schema steps, as the station application leaves it.
using IstpStation = StationTest<0, 0>;
