// speaker_test.cpp -- the square wave, the tone rules, recordings and their hand-over to the audio callback
#include "sound/speaker.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "host/clock.h"

namespace {

// Runs the callback over `count` samples and reads them back as signed 16-bit little-endian values.
std::vector<int> render(int count) {
    std::vector<std::uint8_t> bytes(2 * count, 0xAA);
    speaker_callback(nullptr, bytes.data(), 2 * count);
    std::vector<int> samples;
    for (int i = 0; i < count; ++i)
        samples.push_back(static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    return samples;
}

// The wave as runs of equal samples: (value, length), the last run possibly cut short.
std::vector<std::pair<int, int>> runs(const std::vector<int>& samples) {
    std::vector<std::pair<int, int>> out;
    for (int s : samples) {
        if (!out.empty() && out.back().first == s) ++out.back().second;
        else out.push_back({s, 1});
    }
    return out;
}

// Records a tone, 10 ms, and a second tone that stays on when the recording ends (its event at sample 441).
void record_two_tones(int first, int second, int keep) {
    begin_sound_recording();
    speaker_tone(first);
    wait_ms(10);
    speaker_tone(second);
    play_sound_recording(keep);
}

class Speaker : public ::testing::Test {
protected:
    void SetUp() override { reset_speaker(); }
    void TearDown() override { reset_speaker(); }
};

// The recordings are handed to a real audio device of SDL's dummy driver, opened paused so that its thread
// never runs the callback: the test runs it instead, with the same lock in play.
class SpeakerWithDevice : public Speaker {
protected:
    SDL_AudioDeviceID device = 0;

    void SetUp() override {
        Speaker::SetUp();
        if (SDL_AudioInit("dummy") != 0) GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
        SDL_AudioSpec want = {};
        want.freq = speaker_rate;
        want.format = AUDIO_S16LSB;
        want.channels = 1;
        want.samples = 512;
        want.callback = speaker_callback;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        ASSERT_NE(device, 0u) << SDL_GetError();
        set_speaker_device(device);
    }
    void TearDown() override {
        reset_speaker();
        if (device != 0) SDL_CloseAudioDevice(device);
        SDL_AudioQuit();
    }
};

TEST_F(Speaker, ToneRequestsOutsideTheSpeakersRangeAreIgnoredOrSilent) {
    struct row {
        int hz;
        int live;      // the live frequency after 440 Hz and then this request
        int recorded;  // the event a recording gets, or -1 for none
    } rows[] = {
        {18, 440, -1}, {0, 440, -1}, {-3, 440, -1},    {19, 19, 19},
        {20000, 20000, 20000}, {20001, 0, 0}, {32767, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.hz);
        speaker_tone(440);
        speaker_tone(r.hz);
        EXPECT_EQ(speaker_live_frequency(), r.live);

        begin_sound_recording();
        speaker_tone(r.hz);
        EXPECT_EQ(recorded_event_count(), r.recorded < 0 ? 0 : 1);
        if (r.recorded >= 0) {
            EXPECT_EQ(recorded_event(0).hz, r.recorded);
        }
        play_sound_recording(0);
        EXPECT_EQ(speaker_live_frequency(), r.live);  // a recording never touches the live tone
    }
}

TEST_F(Speaker, A441HzToneIsASquareWaveOf50SamplesAHalf) {
    speaker_tone(441);
    std::vector<int> wave;
    for (int buffer : {512, 7, 100, 1}) {  // the phase carries over from buffer to buffer
        std::vector<int> part = render(buffer);
        wave.insert(wave.end(), part.begin(), part.end());
    }
    std::vector<std::pair<int, int>> expected = {{2500, 49}};
    for (int i = 0; i < 11; ++i) expected.push_back({i % 2 ? 2500 : -2500, 50});
    expected.push_back({2500, 620 - 49 - 550});
    EXPECT_EQ(runs(wave), expected);
}

TEST_F(Speaker, SilenceWritesZerosAndKeepsThePhase) {
    speaker_tone(441);
    render(25);  // a quarter period
    speaker_off();
    EXPECT_EQ(runs(render(30)), (std::vector<std::pair<int, int>>{{0, 30}}));
    speaker_tone(441);
    EXPECT_EQ(runs(render(75)), (std::vector<std::pair<int, int>>{{2500, 24}, {-2500, 50}, {2500, 1}}));

    std::uint8_t bytes[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    speaker_callback(nullptr, bytes, 1);  // too short for one sample
    EXPECT_EQ(bytes[0], 0xAA);
    speaker_callback(nullptr, bytes, 5);  // two samples; the odd byte is left alone
    EXPECT_NE(bytes[1], 0xAA);
    EXPECT_EQ(bytes[4], 0xAA);
}

TEST_F(Speaker, ARecordingLaysChangesOnItsSampleTimeline) {
    speaker_tone(1000);
    begin_sound_recording();
    speaker_tone(880);
    wait_ms(10);
    speaker_off();
    ASSERT_EQ(recorded_event_count(), 2);
    EXPECT_EQ(recorded_event(0).sample, 0);
    EXPECT_EQ(recorded_event(0).hz, 880);
    EXPECT_EQ(recorded_event(1).sample, 441);
    EXPECT_EQ(recorded_event(1).hz, 0);
    EXPECT_EQ(speaker_live_frequency(), 1000);
    play_sound_recording(0);
    EXPECT_FALSE(speaker_recording());
    EXPECT_FALSE(speaker_playing());  // no device: dropped
    render(1000);
    EXPECT_EQ(speaker_live_frequency(), 1000);
}

TEST_F(Speaker, ARecordingKeepsItsFirst512Changes) {
    begin_sound_recording();
    for (int i = 0; i < 600; ++i) {
        if (i % 2) speaker_off();
        else speaker_tone(100 + i);
        wait_ms(1);
    }
    ASSERT_EQ(recorded_event_count(), max_sound_events);
    EXPECT_EQ(recorded_event(510).hz, 610);
    EXPECT_EQ(recorded_event(511).hz, 0);
    EXPECT_EQ(recorded_event(511).sample, 511 * 44);
    EXPECT_EQ(recording_timeline(), 600u * 44);
}

TEST_F(SpeakerWithDevice, AFrequencyChangeInTheMiddleOfABufferContinuesTheWave) {
    begin_sound_recording();
    speaker_tone(441);
    wait_ms(1);  // 44 samples: phase 0.44
    speaker_tone(882);
    play_sound_recording(0);
    // 44 samples rising to 0.44, then 0.46, 0.48 still high; 0.50 on is low for 25 samples of 0.02.
    EXPECT_EQ(runs(render(121)),
              (std::vector<std::pair<int, int>>{{2500, 46}, {-2500, 25}, {2500, 25}, {-2500, 25}}));
}

TEST_F(SpeakerWithDevice, ARecordingEndingOnAToneLeavesItSounding) {
    speaker_tone(3000);
    record_two_tones(441, 882, 0);
    EXPECT_TRUE(speaker_playing());
    render(441);
    EXPECT_TRUE(speaker_playing());  // the second tone starts at sample 441, the 442nd
    EXPECT_EQ(speaker_live_frequency(), 3000);
    render(1);
    EXPECT_FALSE(speaker_playing());
    EXPECT_EQ(speaker_live_frequency(), 882);
    std::vector<std::pair<int, int>> later = runs(render(2000));
    ASSERT_GT(later.size(), 70u);
    EXPECT_EQ(later[10], (std::pair<int, int>{later[10].first, 25}));
    EXPECT_NE(later[10].first, 0);

    begin_sound_recording();
    speaker_tone(441);
    wait_ms(1);
    speaker_off();
    play_sound_recording(0);
    render(100);
    EXPECT_EQ(speaker_live_frequency(), 0);
    EXPECT_EQ(runs(render(50)), (std::vector<std::pair<int, int>>{{0, 50}}));
}

// The device asks for 512 samples at a time: a recorded tone must go on across the buffer's end, not fall
// back to the live frequency (here silence) until the recording's next change.
TEST_F(SpeakerWithDevice, ARecordedToneGoesOnAcrossBuffers) {
    record_two_tones(441, 882, 0);  // 441 Hz for 441 samples, then 882 Hz
    render(400);
    std::vector<int> second = render(512);
    for (int s : second) ASSERT_NE(s, 0) << "no silence inside the recording";
    EXPECT_EQ(runs(second)[3].second, 25) << "the second tone, 882 Hz, follows";
}

TEST_F(SpeakerWithDevice, ARecordingHandedOverWithKeep0IsReplacedAtOnce) {
    record_two_tones(441, 882, 0);
    render(100);
    record_two_tones(1000, 2000, 0);
    render(441);  // the new one starts from its own beginning
    EXPECT_TRUE(speaker_playing());
    render(1);
    EXPECT_FALSE(speaker_playing());
    EXPECT_EQ(speaker_live_frequency(), 2000);
}

TEST_F(SpeakerWithDevice, ARecordingHandedOverWithKeep1BlocksOthersUntilItEnds) {
    record_two_tones(441, 882, 1);
    render(100);
    record_two_tones(1000, 2000, 0);  // dropped
    render(341);
    EXPECT_TRUE(speaker_playing());
    render(1);
    EXPECT_FALSE(speaker_playing());
    EXPECT_EQ(speaker_live_frequency(), 882);

    record_two_tones(1500, 3000, 0);  // the first has ended: accepted
    EXPECT_TRUE(speaker_playing());
    render(442);
    EXPECT_EQ(speaker_live_frequency(), 3000);
}

}  // namespace
