#pragma once
// The listener classes share one header; this name is kept for includes.
#include "engine/input/EventListener.h"
