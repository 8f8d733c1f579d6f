// Names, properties and buffer of the game's sound client and its streams.
#include "PulseStreamSetup.h"

#include <QByteArray>

#include <memory>

namespace {

// Frees the list at the end of the scope that built it; libpulse copies the properties into the
// context or stream, so nothing outlives its owner.
struct ProplistFree {
    void operator()(pa_proplist* list) const { pa_proplist_free(list); }
};
using Proplist = std::unique_ptr<pa_proplist, ProplistFree>;

} // namespace

pa_context* NewNamedContext(pa_mainloop_api* api)
{
    Proplist properties(pa_proplist_new());
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, "Mirvala");
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_ID, MIRVALA_APP_ID);
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_ICON_NAME, MIRVALA_APP_ID);
    return pa_context_new_with_proplist(api, "Mirvala", properties.get());
}

pa_sample_spec SampleLayoutOf(const SoundFormat& format)
{
    // Starts out invalid, so a depth the switch does not know fails the validity check at the end.
    pa_sample_spec sampleLayout{PA_SAMPLE_INVALID, 0, 0};
    switch (format.BitsPerSample) {
    case 8:
        sampleLayout.format = PA_SAMPLE_U8;
        break;
    case 16:
        sampleLayout.format = PA_SAMPLE_S16LE;
        break;
    case 24:
        sampleLayout.format = PA_SAMPLE_S24LE;
        break;
    case 32:
        sampleLayout.format = format.Float ? PA_SAMPLE_FLOAT32LE : PA_SAMPLE_S32LE;
        break;
    default:
        break;
    }
    // Float samples come in 32 bits only: 16-bit float would otherwise pass as S16LE and play as
    // noise.
    if (format.Float && format.BitsPerSample != 32)
        sampleLayout.format = PA_SAMPLE_INVALID;
    sampleLayout.rate = format.Rate > 0 ? static_cast<uint32_t>(format.Rate) : 0;
    // Checked before the cast to eight bits, where 258 channels would turn into 2.
    sampleLayout.channels = format.Channels > 0 && format.Channels <= static_cast<int>(PA_CHANNELS_MAX)
        ? static_cast<uint8_t>(format.Channels)
        : 0;
    // Rate 0 stands for every kind of refusal, so a caller has one field to test.
    if (!pa_sample_spec_valid(&sampleLayout))
        sampleLayout.rate = 0;
    return sampleLayout;
}

pa_stream* NewCueStream(pa_context* context, const SoundClip& clip)
{
    const pa_sample_spec sampleLayout = SampleLayoutOf(clip.Format);
    if (sampleLayout.rate == 0)
        return nullptr;
    // The channel order of WAVE files.
    pa_channel_map map;
    if (!pa_channel_map_init_extend(&map, sampleLayout.channels, PA_CHANNEL_MAP_WAVEEX))
        return nullptr;
    Proplist properties(pa_proplist_new());
    pa_proplist_sets(properties.get(), PA_PROP_MEDIA_ROLE, kMediaRole);
    const QByteArray name = (clip.Title.isEmpty() ? clip.Name : clip.Title).toUtf8();
    return pa_stream_new_with_proplist(context, name.constData(), &sampleLayout, &map, properties.get());
}

bool ConnectCueStream(pa_stream* stream, const SoundFormat& format)
{
    const pa_sample_spec sampleLayout = SampleLayoutOf(format);
    // For 48000 Hz, stereo, 16 bits: 20 ms are 960 frames of 4 bytes, so 3840 bytes.
    const auto bufferBytes = static_cast<uint32_t>(pa_usec_to_bytes(kStreamBufferMs * PA_USEC_PER_MSEC, &sampleLayout));
    pa_buffer_attr buffer;
    // The largest value leaves a field to the server. For prebuf that means playback waits for
    // about a full tlength, which a very short clip reaches only through the drain in StreamReady.
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = bufferBytes;
    buffer.prebuf = static_cast<uint32_t>(-1);
    buffer.minreq = static_cast<uint32_t>(-1);
    buffer.fragsize = static_cast<uint32_t>(-1);
    // Success only means the request went out; readiness or a later failure arrives through the
    // state callback, which Play sets beforehand.
    return pa_stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) == 0;
}
