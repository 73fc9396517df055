// driver_pins.cpp -- Mesa's loaded drivers marked never to be unloaded, in a sanitized build only
#include "host/driver_pins.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

bool is_graphics_driver(const char* path) {
    return std::strstr(path, "_dri.so") != nullptr || std::strstr(path, "libgallium") != nullptr;
}

int pin_if_driver(dl_phdr_info* info, std::size_t, void*) {
    // A fresh reference with RTLD_NODELETE keeps the module mapped after every other reference is dropped.
    if (info->dlpi_name && is_graphics_driver(info->dlpi_name))
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void pin_graphics_drivers() { dl_iterate_phdr(pin_if_driver, nullptr); }

#else

void pin_graphics_drivers() {}

#endif
