// png_check.cpp -- running Python over a written PNG: chunks, CRCs, the zlib stream, the pixels
#include "host/png_check.h"

#include <cstdio>
#include <fstream>

namespace {

// Parses the file itself and inflates with zlib (which also checks the Adler-32); nothing here shares code
// with the engine's writer.
const char* const decoder = R"PY(
import struct, sys, zlib
png = open(sys.argv[1], 'rb').read()
expected = open(sys.argv[2], 'rb').read()
if png[:8] != b'\x89PNG\r\n\x1a\n':
    sys.exit(print('bad signature'))
at, chunks = 8, []
while at < len(png):
    n, = struct.unpack('>I', png[at:at + 4])
    kind, data = png[at + 4:at + 8], png[at + 8:at + 8 + n]
    crc, = struct.unpack('>I', png[at + 8 + n:at + 12 + n])
    if zlib.crc32(kind + data) != crc:
        sys.exit(print('bad crc in', kind.decode()))
    chunks.append((kind, data))
    at += 12 + n
w, h, depth, colour, _, _, _ = struct.unpack('>IIBBBBB', chunks[0][1])
idat = b''.join(d for k, d in chunks if k == b'IDAT')
try:
    raw = zlib.decompress(idat)
except zlib.error as e:
    sys.exit(print('bad zlib stream:', e))
blocks, p = 0, 2
while True:
    head = idat[p]
    length, = struct.unpack('<H', idat[p + 1:p + 3])
    if head >> 1 != 0:
        sys.exit(print('not a stored block'))
    blocks, p = blocks + 1, p + 5 + length
    if head & 1:
        break
line = 3 * w + 1
if len(raw) != h * line:
    sys.exit(print('raw data of', len(raw), 'bytes'))
filters = sorted(set(raw[y * line] for y in range(h)))
pixels = b''.join(raw[y * line + 1:(y + 1) * line] for y in range(h))
verdict = 'match'
if pixels != expected:
    first = next((i for i in range(min(len(pixels), len(expected))) if pixels[i] != expected[i]), None)
    verdict = 'differ at byte %s' % first
print('/'.join(k.decode() for k, _ in chunks), '%dx%d depth %d type %d blocks %d filters %s pixels %s' %
      (w, h, depth, colour, blocks, filters, verdict))
)PY";

// Wraps text in single quotes for the shell, where nothing but another single quote is special.
// Each quote inside closes the string, adds an escaped quote and opens it again: a'b becomes
// 'a'\''b'. The Python source above is full of them.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string decode_png_with_python(const std::string& path, const std::vector<std::uint32_t>& expected) {
    std::string rgb_path = path + ".expected-rgb";
    {
        // The inner scope closes the stream, and so flushes it, before Python opens the file.
        std::ofstream rgb(rgb_path, std::ios::binary);
        for (std::uint32_t pixel : expected) {
            char bytes[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
            rgb.write(bytes, 3);
        }
    }
    // After -c the first argument is sys.argv[1], so the PNG must come before the expected pixels.
    // Standard error joins the output, so a Python traceback or a missing python3 shows up in the
    // returned text.
    std::string command = "python3 -c " + quoted(decoder) + " " + quoted(path) + " " + quoted(rgb_path) + " 2>&1";
    std::string out;
    // If no pipe opens, the result stays empty and matches no expected line.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        // Waits for Python to end, so the pixel file can go. The exit status would tell little:
        // the script's own complaints leave through sys.exit(None), which is status 0.
        pclose(pipe);
    }
    std::remove(rgb_path.c_str());
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// Must agree character for character with the decoder's last print. The [0] is Python's list of
// the distinct filter bytes, so filter None on every row.
std::string good_png_line(int width, int height, int blocks) {
    return "IHDR/IDAT/IEND " + std::to_string(width) + "x" + std::to_string(height) + " depth 8 type 2 blocks " +
           std::to_string(blocks) + " filters [0] pixels match";
}
