// renderer_choice_test.cpp -- the software rasterizers told from graphics cards by their OpenGL renderer names
#include "host/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

// Looks up each renderer name of a table with is_software_rasterizer and checks the answer; upper
// and lower case count alike, and an empty or null name is not software.
TEST(RendererChoice, SoftwareRasterizersAreToldByTheirNames) {
    struct row {
        const char* name;
        bool software;
    } rows[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl", false},
        {"", false},
        {nullptr, false},
    };
    // The AMD row says LLVM as well, so that word alone must not decide: llvmpipe does.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name ? r.name : "(none)");
        EXPECT_EQ(is_software_rasterizer(r.name), r.software);
    }
}

}  // namespace
