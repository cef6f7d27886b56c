#pragma once

#include "app/eclipse/solver/Besselian.h"
#include "app/sequence/SequenceChecks.h"

// The Sun's geometric altitude at a place through the eclipse, from the same Besselian elements
// as the contacts: for the checks of a sequence. Instants more than six hours from the
// elements' reference time, where the polynomials no longer hold, have no altitude.
SunAltitude sunAltitudeFunction(const EclipseElements& elements, const Besselian::Place& place);
