// The sound output over the sound server's own client library, libpulse
// (PipeWire serves it too): one short playback stream per clip, named for the
// desktop's mixer, run by a threaded main loop so that the game's thread never
// waits for the server: it leaves each start or stop for the loop's thread. A connection that is lost, or never made,
// is tried again at a later clip, once per clip.
#pragma once

#include "media/SoundDevice.h"

#include <chrono>
#include <optional>

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;
struct pa_operation;
struct pa_threaded_mainloop;

class PulseSoundDevice final : public SoundDevice {
public:
    // The output with its connection under way, or null (the reason in *why)
    // when the client library cannot even start its main loop.
    static PulseSoundDevice* Create(QString* why);
    ~PulseSoundDevice() override;

    void Start(const SoundClip& clip) override;
    void Stop() override;

private:
    explicit PulseSoundDevice(pa_threaded_mainloop* loop);

    // A clip to start (none: stop) and when the game asked for it.
    struct Request {
        std::optional<SoundClip> Clip;
        std::chrono::steady_clock::time_point At;
    };

    // Everything below runs with the main loop's lock held.
    void QueueRequest();
    void TakeRequest();
    void ConnectSoon();
    void Connect();
    void DropDeadContext();
    void Play(const SoundClip& clip);
    void EndStream();
    void ContextChanged();
    void StreamReady(pa_stream* stream);
    void StreamDrained(pa_stream* stream);

    static void OnRequestTurn(pa_mainloop_api* api, void* device);
    static void OnConnectTurn(pa_mainloop_api* api, void* device);
    static void OnContextState(pa_context* context, void* device);
    static void OnStreamState(pa_stream* stream, void* device);
    static void OnDrained(pa_stream* stream, int success, void* device);

    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr; // the clip that plays, if any
    std::optional<SoundClip> unwritten_; // its clip, until its bytes are handed over
    pa_operation* drain_ = nullptr;
    // A clip that came while the connection was being made; played when it
    // is ready, unless that took too long.
    std::optional<SoundClip> waiting_;
    std::chrono::steady_clock::time_point waitingSince_;
    // The game's last Start or Stop, until the loop's thread takes it.
    std::optional<Request> request_;
    bool requestQueued_ = false;
    bool connectQueued_ = false;
    bool closing_ = false;
    bool everConnected_ = false;
    bool silenceLogged_ = false; // one line for each stretch of silence
};
