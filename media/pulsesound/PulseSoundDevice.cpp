// The libpulse sound output and the entry point of its run-time module.
#include "PulseSoundDevice.h"

#include "PulseStreamSetup.h"

#include <QtGlobal>

#include <pulse/pulseaudio.h>

namespace {

// The lock of the main loop, held for one scope.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop)
        : loop_(loop)
    {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

// Called by the client library once it no longer needs the bytes it was
// handed: they were written without a copy, kept alive by this reference.
void ReleaseImage(void* image)
{
    delete static_cast<QByteArray*>(image);
}

// A clip waits this long for a connection under way; later it would no
// longer belong to its moment of the game.
constexpr std::chrono::milliseconds kLongestWait{500};

// Runs in the loop's own thread: libpulse names the thread that calls
// pa_threaded_mainloop_set_name, whichever loop it is given, so called from
// the program's thread it would rename the whole process.
void NameLoopThread(pa_threaded_mainloop* loop, void*)
{
    pa_threaded_mainloop_set_name(loop, "mirvala-sound");
}

bool IsGone(pa_context_state_t state)
{
    return state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED;
}

} // namespace

PulseSoundDevice* PulseSoundDevice::Create(QString* why)
{
    pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
    if (!loop || pa_threaded_mainloop_start(loop) < 0) {
        if (why)
            *why = QStringLiteral("the sound client's main loop did not start");
        if (loop)
            pa_threaded_mainloop_free(loop);
        return nullptr;
    }
    auto* device = new PulseSoundDevice(loop);
    LoopLock lock(loop);
    // Queued under the lock, as every call on the loop from outside it: the
    // loop's thread must not run the event before it is fully set up.
    pa_threaded_mainloop_once_unlocked(loop, &NameLoopThread, nullptr);
    // Connecting now makes the first cue as quick as the later ones.
    device->ConnectSoon();
    return device;
}

PulseSoundDevice::PulseSoundDevice(pa_threaded_mainloop* loop)
    : loop_(loop)
{
}

PulseSoundDevice::~PulseSoundDevice()
{
    {
        LoopLock lock(loop_);
        closing_ = true;
        request_.reset();
        EndStream();
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

// Both only leave the request for the loop's thread, which does the work:
// ending a stream and making the next one are calls to the server's client
// library that the game's thread, in the middle of a press, must not make.
void PulseSoundDevice::Start(const SoundClip& clip)
{
    LoopLock lock(loop_);
    request_ = Request{clip, std::chrono::steady_clock::now()};
    QueueRequest();
}

void PulseSoundDevice::Stop()
{
    LoopLock lock(loop_);
    request_ = Request{};
    QueueRequest();
}

void PulseSoundDevice::QueueRequest()
{
    if (requestQueued_)
        return;
    requestQueued_ = true;
    pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop_), &PulseSoundDevice::OnRequestTurn, this);
}

void PulseSoundDevice::OnRequestTurn(pa_mainloop_api* /*api*/, void* device)
{
    auto* self = static_cast<PulseSoundDevice*>(device);
    self->requestQueued_ = false;
    if (!self->closing_ && self->request_)
        self->TakeRequest();
}

// The last request wins: every request ends what plays, so one that a later
// one overtook would have been cut at once anyway.
void PulseSoundDevice::TakeRequest()
{
    const Request request = std::move(*request_);
    request_.reset();
    EndStream();
    waiting_.reset();
    if (!request.Clip)
        return;
    DropDeadContext();
    if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) {
        Play(*request.Clip);
        return;
    }
    // Not connected: this clip waits for the connection, and a clip that
    // finds none under way starts one (so once per clip, never in a loop).
    waiting_ = request.Clip;
    waitingSince_ = request.At;
    if (!context_)
        ConnectSoon();
}

// Made on the loop's thread: making a context reads the client's settings
// (files, and the X display's properties where there is one), which the
// game's thread must not wait for.
void PulseSoundDevice::ConnectSoon()
{
    if (connectQueued_)
        return;
    connectQueued_ = true;
    pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop_), &PulseSoundDevice::OnConnectTurn, this);
}

void PulseSoundDevice::OnConnectTurn(pa_mainloop_api* /*api*/, void* device)
{
    auto* self = static_cast<PulseSoundDevice*>(device);
    self->connectQueued_ = false;
    if (!self->closing_ && !self->context_)
        self->Connect();
}

void PulseSoundDevice::Connect()
{
    context_ = NewNamedContext(pa_threaded_mainloop_get_api(loop_));
    if (!context_)
        return;
    pa_context_set_state_callback(context_, &PulseSoundDevice::OnContextState, this);
    // Never start a server of our own: the desktop's is the one to use.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        ContextChanged();
}

// A context that failed is released here, outside its own callbacks.
void PulseSoundDevice::DropDeadContext()
{
    if (context_ && IsGone(pa_context_get_state(context_))) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_unref(context_);
        context_ = nullptr;
    }
}

void PulseSoundDevice::ContextChanged()
{
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) {
        everConnected_ = true;
        silenceLogged_ = false;
        if (waiting_) {
            if (std::chrono::steady_clock::now() - waitingSince_ < kLongestWait)
                Play(*waiting_);
            waiting_.reset();
        }
        return;
    }
    if (!IsGone(state))
        return;
    waiting_.reset();
    if (!silenceLogged_) {
        silenceLogged_ = true;
        const char* reason = pa_strerror(pa_context_errno(context_));
        if (everConnected_)
            qInfo("mirvala: the sound server went away (%s); silent until it answers again", reason);
        else
            qInfo("mirvala: no sound (%s); the game is silent", reason);
    }
}

void PulseSoundDevice::Play(const SoundClip& clip)
{
    pa_stream* stream = NewCueStream(context_, clip);
    if (!stream)
        return;
    stream_ = stream;
    unwritten_ = clip;
    pa_stream_set_state_callback(stream_, &PulseSoundDevice::OnStreamState, this);
    if (!ConnectCueStream(stream_, clip.Format))
        EndStream();
}

void PulseSoundDevice::StreamReady(pa_stream* stream)
{
    if (stream != stream_ || !unwritten_)
        return;
    const SoundClip& clip = *unwritten_;
    // Handed over in place: the library keeps a reference to the image
    // until the server has the bytes.
    auto* image = new QByteArray(clip.Image);
    const int written = pa_stream_write_ext_free(stream_, clip.Samples.constData(),
        static_cast<size_t>(clip.Samples.size()), &ReleaseImage, image, 0, PA_SEEK_RELATIVE);
    unwritten_.reset();
    if (written < 0) {
        // Refused before the library took the bytes: the reference is still ours.
        delete image;
        EndStream();
        return;
    }
    // Draining starts a clip shorter than the start threshold too, and tells
    // when it has played, so its stream leaves the mixer then.
    drain_ = pa_stream_drain(stream_, &PulseSoundDevice::OnDrained, this);
}

void PulseSoundDevice::StreamDrained(pa_stream* stream)
{
    if (stream != stream_)
        return;
    // Done: this callback is the operation's last.
    pa_operation_unref(drain_);
    drain_ = nullptr;
    EndStream();
}

// Stops the clip that plays (the server drops what it has not played yet)
// and forgets its stream.
void PulseSoundDevice::EndStream()
{
    if (drain_) {
        pa_operation_cancel(drain_);
        pa_operation_unref(drain_);
        drain_ = nullptr;
    }
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        if (pa_stream_get_state(stream_) == PA_STREAM_READY || pa_stream_get_state(stream_) == PA_STREAM_CREATING)
            pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    unwritten_.reset();
}

void PulseSoundDevice::OnContextState(pa_context* /*context*/, void* device)
{
    static_cast<PulseSoundDevice*>(device)->ContextChanged();
}

void PulseSoundDevice::OnStreamState(pa_stream* stream, void* device)
{
    if (pa_stream_get_state(stream) == PA_STREAM_READY)
        static_cast<PulseSoundDevice*>(device)->StreamReady(stream);
    // A stream that fails goes with its context, or is replaced by the next
    // clip; either way it is released outside this callback.
}

void PulseSoundDevice::OnDrained(pa_stream* stream, int /*success*/, void* device)
{
    static_cast<PulseSoundDevice*>(device)->StreamDrained(stream);
}

extern "C" Q_DECL_EXPORT SoundDevice* MirvalaCreateSoundDevice(QString* why)
{
    return PulseSoundDevice::Create(why);
}
