// kill_writer.cpp -- the program the kill trials kill: rewrites one kind of the player's files without end
//
// Usage: quil_kill_writer settings|scores|save FOLDER/
// Writes the states 1, 2, 3, ... of the kind (kill_states.h) into FOLDER through the game's own writers, and
// writes one byte to standard output once the first state is in place, so the trials know the loop has begun.
#include <unistd.h>

#include <cstring>

#include "kill/kill_states.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const kill_kind* kind = nullptr;
    for (const kill_kind& candidate : kill_kinds)
        if (std::strcmp(candidate.name, argv[1]) == 0) kind = &candidate;
    if (!kind) return 2;
    for (long version = 1;; ++version) {
        write_kill_state(*kind, argv[2], version);
        if (version == 1 && write(1, "r", 1) != 1) return 1;
    }
}
