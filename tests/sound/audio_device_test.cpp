// audio_device_test.cpp -- the speaker heard through SDL's disk audio driver: tones, their pitch and their timing
#include "sound/audio_device.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/clock.h"
#include "sound/speaker.h"
#include "support/test_files.h"

namespace {

constexpr int buffer_samples = 512;

using test_clock = std::chrono::steady_clock;

// SDL's disk driver writes every buffer the callback fills into a file, at about the pace of a sound card.
class AudioDevice : public ::testing::Test {
protected:
    temp_folder folder;
    std::string samples_file = folder / "speaker.raw";
    scoped_environment driver{"SDL_AUDIODRIVER", "disk"};
    scoped_environment file{"SDL_DISKAUDIOFILE", samples_file};

    void SetUp() override {
        reset_speaker();
        if (SDL_Init(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no disk audio driver: " << SDL_GetError();
    }
    void TearDown() override {
        close_audio_device();
        SDL_Quit();
        reset_speaker();
    }

    std::vector<int> read_samples() const {
        std::ifstream in(samples_file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int> samples;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            samples.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
        return samples;
    }
};

// A stretch of sound between silences: samples [start, end).
struct stretch {
    int start;
    int end;
};

std::vector<stretch> sounding_stretches(const std::vector<int>& samples) {
    std::vector<stretch> out;
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        if (samples[i] == 0) continue;
        if (!out.empty() && out.back().end == i) ++out.back().end;
        else out.push_back({i, i + 1});
    }
    return out;
}

// The lengths of the square wave's half periods that lie wholly inside [start, end): runs of one sign, with
// a change of sign on both sides.
std::vector<int> half_periods(const std::vector<int>& samples, int start, int end) {
    std::vector<int> lengths;
    int run_start = -1;
    for (int i = start + 1; i < end; ++i) {
        if (samples[i] == samples[i - 1]) continue;
        if (run_start >= 0) lengths.push_back(i - run_start);
        run_start = i;
    }
    return lengths;
}

// The mean period from the first to the last rise of the wave in [start, end), in samples.
double mean_period(const std::vector<int>& samples, int start, int end) {
    int first = -1, last = -1, rises = 0;
    for (int i = start + 1; i < end; ++i) {
        if (samples[i - 1] < 0 && samples[i] > 0) {
            if (first < 0) first = i;
            last = i;
            ++rises;
        }
    }
    return rises < 2 ? 0.0 : static_cast<double>(last - first) / (rises - 1);
}

int samples_in(test_clock::duration elapsed) {
    return static_cast<int>(std::chrono::duration<double>(elapsed).count() * speaker_rate);
}

// A change takes effect at the next buffer, and the disk driver keeps only roughly to real time: a stretch
// measured in samples may differ from the wall clock by two buffers and a tenth.
int timing_tolerance(int samples) { return 2 * buffer_samples + samples / 10; }

TEST_F(AudioDevice, ALiveToneSoundsAtItsPitchFromBufferToBuffer) {
    open_audio_device();
    test_clock::time_point opened = test_clock::now();
    SDL_Delay(100);
    test_clock::time_point tone_on = test_clock::now();
    speaker_tone(441);
    SDL_Delay(300);
    test_clock::time_point tone_off = test_clock::now();
    speaker_off();
    SDL_Delay(100);
    close_audio_device();

    begin_sound_recording();
    speaker_tone(1000);
    play_sound_recording(0);
    EXPECT_FALSE(speaker_playing()) << "a closed device takes no recording";

    std::vector<int> samples = read_samples();
    for (int s : samples) ASSERT_TRUE(s == 0 || s == 2500 || s == -2500) << s;
    std::vector<stretch> sounds = sounding_stretches(samples);
    ASSERT_EQ(sounds.size(), 1u);
    const stretch tone = sounds[0];
    // A change is heard from the next buffer on.
    EXPECT_EQ(tone.start % buffer_samples, 0);
    EXPECT_EQ(tone.end % buffer_samples, 0);
    int start_expected = samples_in(tone_on - opened);
    EXPECT_NEAR(tone.start, start_expected, timing_tolerance(start_expected));
    int length_expected = samples_in(tone_off - tone_on);
    EXPECT_NEAR(tone.end - tone.start, length_expected, timing_tolerance(length_expected));
    // 441 Hz is 100 samples a period.
    EXPECT_NEAR(mean_period(samples, tone.start, tone.end), 100.0, 0.1);
    for (int half : half_periods(samples, tone.start, tone.end)) ASSERT_NEAR(half, 50, 1);
}

// The amplitude of the wave's component at `hz` over samples [start, end), as a sine's peak.
double component(const std::vector<int>& samples, int start, int end, double hz) {
    double re = 0, im = 0;
    for (int i = start; i < end; ++i) {
        const double angle = 2 * 3.14159265358979323846 * hz * i / speaker_rate;
        re += samples[i] * std::cos(angle);
        im += samples[i] * std::sin(angle);
    }
    return 2 * std::hypot(re, im) / (end - start);
}

// A 1050 Hz tone (exactly 42 samples a period) heard at full loudness, at half, and through the small-speaker
// filter: half the loudness is half the wave; the filter leaves the fundamental and the third harmonic much as
// they were but takes the ninth (9450 Hz) down by more than 8 dB against the fundamental.
TEST_F(AudioDevice, TheVolumeScalesTheWaveAndTheFilterSoftensItsHighHarmonics) {
    struct heard {
        double fundamental = 0, third = 0, ninth = 0;
        int peak = 0;
    };
    auto hear = [&](int volume, bool filter) {
        reset_speaker();
        set_speaker_sound(volume, filter);
        std::remove(samples_file.c_str());
        open_audio_device();
        speaker_tone(1050);
        SDL_Delay(400);
        close_audio_device();
        const std::vector<int> samples = read_samples();
        heard h;
        // A whole number of periods from the middle of the tone, after the filter has settled.
        const std::vector<stretch> sounds = sounding_stretches(samples);
        if (sounds.empty() || sounds[0].end - sounds[0].start < 42 * 200) return h;
        const int start = sounds[0].start + 42 * 50, end = start + 42 * 100;
        for (int i = start; i < end; ++i) h.peak = std::max(h.peak, std::abs(samples[i]));
        h.fundamental = component(samples, start, end, 1050);
        h.third = component(samples, start, end, 3 * 1050);
        h.ninth = component(samples, start, end, 9 * 1050);
        return h;
    };
    const heard full = hear(100, false), half = hear(50, false), soft = hear(100, true);
    ASSERT_GT(full.fundamental, 0) << "no tone was heard";
    EXPECT_EQ(full.peak, 2500);
    EXPECT_EQ(half.peak, 1250);
    EXPECT_NEAR(half.fundamental / full.fundamental, 0.5, 0.01);
    // A square wave's odd harmonics fall as 1/n.
    EXPECT_NEAR(full.third / full.fundamental, 1.0 / 3, 0.02);
    EXPECT_NEAR(full.ninth / full.fundamental, 1.0 / 9, 0.02);
    EXPECT_GT(soft.fundamental / full.fundamental, 0.8);
    EXPECT_NEAR((soft.third / soft.fundamental) / (full.third / full.fundamental), 1.0, 0.15);
    const double ninth_down_db =
        20 * std::log10((full.ninth / full.fundamental) / (soft.ninth / soft.fundamental));
    EXPECT_GT(ninth_down_db, 8.0);
}

TEST_F(AudioDevice, ARecordingPlaysSampleExactFromTheBufferAfterItsHandOver) {
    open_audio_device();
    test_clock::time_point opened = test_clock::now();
    SDL_Delay(100);
    // 100 ms of 1000 Hz, 50 ms of 2000 Hz, then silence, laid down without waiting.
    begin_sound_recording();
    speaker_tone(1000);
    wait_ms(100);
    speaker_tone(2000);
    wait_ms(50);
    speaker_off();
    test_clock::time_point handed_over = test_clock::now();
    play_sound_recording(0);
    EXPECT_TRUE(speaker_playing()) << "the device took the recording";
    while (speaker_playing() && test_clock::now() - handed_over < std::chrono::seconds(5)) SDL_Delay(10);
    EXPECT_FALSE(speaker_playing()) << "the recording ended by itself";
    SDL_Delay(100);
    close_audio_device();

    std::vector<int> samples = read_samples();
    std::vector<stretch> sounds = sounding_stretches(samples);
    ASSERT_FALSE(sounds.empty());
    const stretch recorded = {sounds.front().start, sounds.back().end};
    EXPECT_EQ(sounds.size(), 1u) << "the recording sounds without a break";
    EXPECT_EQ(recorded.start % buffer_samples, 0);
    int start_expected = samples_in(handed_over - opened);
    EXPECT_NEAR(recorded.start, start_expected, timing_tolerance(start_expected));
    // From there on, to the sample: 4410 samples of 1000 Hz (44.1 a period), 2205 of 2000 Hz (22.05), and
    // silence from sample 6615 on.
    EXPECT_EQ(recorded.end - recorded.start, 6615);
    const int change = recorded.start + 4410;
    EXPECT_NEAR(mean_period(samples, recorded.start, change), 44.1, 0.2);
    EXPECT_NEAR(mean_period(samples, change, recorded.end), 22.05, 0.2);
    for (int half : half_periods(samples, recorded.start, change)) ASSERT_TRUE(half == 22 || half == 23) << half;
    for (int half : half_periods(samples, change, recorded.end)) ASSERT_TRUE(half == 11 || half == 12) << half;
}

TEST_F(AudioDevice, ADeviceThatCannotOpenLeavesTheGameSilentWithoutAWord) {
    scoped_environment unwritable{"SDL_DISKAUDIOFILE", folder / "no-such-folder/speaker.raw"};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    open_audio_device();
    begin_sound_recording();
    speaker_tone(1000);
    wait_ms(10);
    speaker_off();
    play_sound_recording(0);
    close_audio_device();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(speaker_playing()) << "no device took the recording";
}

}  // namespace
