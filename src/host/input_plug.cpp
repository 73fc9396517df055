// input_plug.cpp -- the input layer's side of the pump, as it plugged itself in
#include "host/input_plug.h"

namespace {

const input_plug* input = nullptr;

}  // namespace

void plug_input(const input_plug* plug) { input = plug; }

const input_plug* plugged_input() { return input; }
