// virtual_pad.cpp -- SDL's virtual game controller as the player's pad, and the pad player of the pump
#include "support/virtual_pad.h"

#include <gtest/gtest.h>

#include "input/controllers.h"

// Plays a scripted list of pad steps into a virtual SDL controller while a screen runs its own
// loop. The screen calls drain_pad through pad_window; each call may apply one step from
// pad_player_now, then hands SDL's events on and polls the controllers. attach_virtual_pad must
// come before any step, since steps go to the joystick it opens, and detach_virtual_pad closes it.
pad_player pad_player_now;

namespace {

constexpr int max_idle_pumps = 50;  // pumps without the screen waiting before the player closes the window

SDL_Joystick* pad_joystick = nullptr;

void drain_pad() {
    pad_player& p = pad_player_now;
    if (p.waiting && *p.waiting) {
        if (p.applied < p.steps.size()) {
            apply_pad_step(p.steps[p.applied++]);
        } else if (++p.pumps_after_last > p.pumps_to_take_the_last) {
            // With pumps_to_take_the_last at 3, the fourth waiting pump after the last step asks
            // to quit.
            p.waited_after_last = true;
            request_quit();
        }
    } else if (++p.idle_pumps > max_idle_pumps) {
        // A null waiting pointer counts as idle too. The count is not reset here by a waiting
        // pump, so it is the 51st idle pump in total that quits.
        request_quit();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) controller_device_event(event);
    poll_controllers();
}

present_outcome present_nothing() { return present_outcome::still; }

}  // namespace

const window_pump pad_window = {drain_pad, present_nothing};

SDL_VirtualJoystickDesc game_controller_description(const char* name) {
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Buttons count from 0, so the last one wanted plus one is the number of buttons.
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.name = name;
    return desc;
}

// A skip or failed assertion leaves only this function, so a caller outside SetUp has to check for
// it before applying steps.
void attach_virtual_pad(const char* name) {
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no controller support: " << SDL_GetError();
    if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is plugged in";
    const SDL_VirtualJoystickDesc desc = game_controller_description(name);
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    pad_joystick = SDL_JoystickOpen(device);
    ASSERT_NE(pad_joystick, nullptr) << SDL_GetError();
}

void detach_virtual_pad() {
    if (pad_joystick) SDL_JoystickClose(pad_joystick);
    pad_joystick = nullptr;
    SDL_Quit();
}

void apply_pad_step(const pad_step& step) {
    // An invalid button marks a step that moves an axis.
    if (step.button == SDL_CONTROLLER_BUTTON_INVALID)
        SDL_JoystickSetVirtualAxis(pad_joystick, step.axis, static_cast<Sint16>(step.value));
    else
        SDL_JoystickSetVirtualButton(pad_joystick, step.button, step.value ? SDL_PRESSED : SDL_RELEASED);
}

void let_go_of_pad(const std::vector<pad_step>& steps) {
    for (const pad_step& step : steps)
        apply_pad_step(step.button == SDL_CONTROLLER_BUTTON_INVALID ? pad_step{step.button, step.axis, 0}
                                                                    : let_go(step.button));
}
