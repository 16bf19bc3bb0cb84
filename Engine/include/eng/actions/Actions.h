#pragma once
// Every action of the engine.
#include "eng/actions/Action.h"
#include "eng/actions/CompositeActions.h"
#include "eng/actions/InstantActions.h"
#include "eng/actions/IntervalActions.h"
#include "eng/actions/ProgressActions.h"
