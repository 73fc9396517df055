// controllers.cpp -- every plugged-in game controller read through SDL and merged into one word each pump
#include "input/controllers.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "input/bindings.h"
#include "input/pad_input.h"
#include "volume/dos_exe.h"

namespace {

// SDL's axes run from -32768 to 32767. A stick or trigger counts as pushed from half way, and stays pushed
// until it comes back below three eighths, so that a hand resting near the threshold does not flicker.
constexpr int axis_press = 16384;
constexpr int axis_hold = 12288;

constexpr int controller_path_capacity = 1100;  // the program's folder (up to 1024) and the file's name
// The shared mapping file for every known controller is well under 1 MiB; 16 MiB bounds the read all the same.
constexpr std::uint64_t mappings_read_limit = 16u << 20;

// SDL's buttons in the order of the word's bits 0-15; the triggers (bits 12 and 13) are axes, read apart.
constexpr SDL_GameControllerButton button_of_bit[button_count] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// Which stick directions and triggers are latched on.
struct latches {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool lt = false;
    bool rt = false;
};

struct controller_record {
    SDL_GameController* slots[max_controllers] = {};
    latches latched;
};

controller_record pads;

// The reading of largest magnitude; of equal ones the first controller's (so one pad's full push left beats
// another's slight push right).
int stronger(int kept, int reading) {
    int kept_size = kept < 0 ? -kept : kept;
    int size = reading < 0 ? -reading : reading;
    return size > kept_size ? reading : kept;
}

// One stick axis into its two directions. Swinging from one side straight to the other lets go of the first
// and pushes the second in the same poll.
void stick_axis(int value, bool& negative, bool& positive, std::uint32_t& word, int negative_bit,
                int positive_bit) {
    if (value <= -axis_press || (negative && value < -axis_hold)) {
        negative = true;
        positive = false;
        word |= pad_bit(negative_bit);
        return;
    }
    negative = false;
    if (value >= axis_press) positive = true;
    else positive = positive && value > axis_hold;
    if (positive) word |= pad_bit(positive_bit);
}

void trigger_axis(int value, bool& latch, std::uint32_t& word, int bit) {
    if (value >= axis_press) latch = true;
    else latch = latch && value > axis_hold;
    if (latch) word |= pad_bit(bit);
}

SDL_JoystickID instance_of(SDL_GameController* controller) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

bool slot_holds_instance(SDL_JoystickID instance) {
    for (SDL_GameController* controller : pads.slots)
        if (controller && instance_of(controller) == instance) return true;
    return false;
}

// Opens the joystick at a device index into the first free slot, when it is a game controller that is not
// open already. A ninth controller waits until it is plugged in again after a slot has come free.
void open_device(int index) {
    if (!SDL_IsGameController(index)) return;
    if (slot_holds_instance(SDL_JoystickGetDeviceInstanceID(index))) return;
    for (SDL_GameController*& slot : pads.slots) {
        if (slot) continue;
        slot = SDL_GameControllerOpen(index);
        if (slot) {
            const char* name = SDL_GameControllerName(slot);
            std::printf("controller: %s\n", name ? name : "unnamed");
        }
        return;
    }
}

}  // namespace

void open_controllers(const char* base_folder) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "quil: no controller support: %s\n", SDL_GetError());
        return;
    }
    char path[controller_path_capacity];
    std::snprintf(path, sizeof path, "%sgamecontrollerdb.txt", base_folder ? base_folder : "");
    // Read by the engine rather than by SDL, so that a FIFO, a device or an endless file in its place is refused.
    byte_buffer mappings = read_entire_file(path, mappings_read_limit);
    SDL_RWops* file =
        mappings.empty() ? nullptr : SDL_RWFromConstMem(mappings.data(), static_cast<int>(mappings.size()));
    if (file) {
        int count = SDL_GameControllerAddMappingsFromRW(file, 1);
        if (count > 0) std::printf("controller mappings: %d from %s\n", count, path);
    }
    // The count is asked again each time round, as SDL may see a device come or go meanwhile.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) open_device(index);
}

void controller_device_event(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        open_device(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        for (SDL_GameController*& slot : pads.slots) {
            if (slot && instance_of(slot) == event.cdevice.which) {
                SDL_GameControllerClose(slot);
                slot = nullptr;
            }
        }
    }
}

void poll_controllers() {
    std::uint32_t word = 0;
    int stick_x = 0, stick_y = 0, left_trigger = 0, right_trigger = 0;
    for (SDL_GameController* controller : pads.slots) {
        if (!controller) continue;
        for (int bit = 0; bit < button_count; ++bit) {
            if (button_of_bit[bit] != SDL_CONTROLLER_BUTTON_INVALID &&
                SDL_GameControllerGetButton(controller, button_of_bit[bit]))
                word |= pad_bit(bit);
        }
        stick_x = stronger(stick_x, SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
        stick_y = stronger(stick_y, SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
        int lt = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        int rt = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        if (lt > left_trigger) left_trigger = lt;
        if (rt > right_trigger) right_trigger = rt;
    }
    latches& latched = pads.latched;
    stick_axis(stick_x, latched.left, latched.right, word, pad_stick_left, pad_stick_right);
    stick_axis(stick_y, latched.up, latched.down, word, pad_stick_up, pad_stick_down);  // negative is up
    trigger_axis(left_trigger, latched.lt, word, pad_lt);
    trigger_axis(right_trigger, latched.rt, word, pad_rt);
    handle_pad_state(word);
}

void close_controllers() {
    for (SDL_GameController*& slot : pads.slots) {
        if (slot) SDL_GameControllerClose(slot);
        slot = nullptr;
    }
    pads.latched = {};
}

int open_controller_count() {
    int count = 0;
    for (SDL_GameController* controller : pads.slots) count += controller != nullptr;
    return count;
}
