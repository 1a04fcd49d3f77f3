#include "tests/core/GameFixture.h"
