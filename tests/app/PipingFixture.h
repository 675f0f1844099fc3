#pragma once

#include "app/ReportFixture.h"
#include "design/PipingSystemFixture.h"

// The piping tests' system on the application core.
using PipingSystemFixture = PipingSystemOn<ReportFixture>;
