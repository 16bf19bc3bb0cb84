#pragma once
// Global start-up: preloads the sound effects and loads the data tables.
void BaseInit();
