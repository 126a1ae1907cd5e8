#pragma once

#include "support/fixturedatos.h"
#include "support/grabadora.h"

// The data fixture, with every message the program shows recorded.
class TFixture : public TFixtureDatos {
public:
  TGrabadora Grabadora;
};
