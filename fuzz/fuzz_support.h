// fuzz_support.h -- what the fuzz targets share: a folder of the run's own, files written into it, a kit volume
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct volume_image;

// A fresh folder of this process, on a memory file system where the machine has one, so that the files
// written for every input cost no disk work; removed when the process ends normally. Ends in '/'.
const std::string& fuzz_folder();

// Writes the bytes as the whole of `path`; false when it cannot be written.
bool write_fuzz_file(const std::string& path, const std::uint8_t* data, std::size_t size);

// The kit's first volume, unpacked (a plain MZ executable), written into fuzz_folder() and loaded once: its
// files are QUIL1.EXE, .IGS, .CF1 and .CF2 there. Aborts when the kit's own volume does not load.
volume_image& fuzz_kit_volume();
