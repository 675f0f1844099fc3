#pragma once

// The refrigerant a system's circuit holds (kg): the outdoor model's factory charge and the
// additional charge of the piping.
struct LTCircuitCharge {
  // Whether the charge is known: the system has a model and the catalogue has the coefficients
  // the piping needs.
  bool known = false;
  double factory = 0;
  double additional = 0;
  // The lengths are not entered: the additional charge is the longest piping length on the
  // liquid size of the main pipe.
  bool estimated = false;
  double Total() const { return factory + additional; }
};
