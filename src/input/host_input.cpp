// host_input.cpp -- the input layer plugged into the window: keys, controllers plugged in and out, their polls
#include "input/host_input.h"

#include "host/input_plug.h"
#include "input/controllers.h"
#include "input/key_events.h"

namespace {

const input_plug input_calls = {input_key, controller_device_event, poll_controllers};

}  // namespace

void plug_input_into_host() { plug_input(&input_calls); }
