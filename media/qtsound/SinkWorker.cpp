// Playing each clip on a sink of its own, on the sound thread.
#include "SinkWorker.h"

#include "media/WaveFormat.h"

#include <QAudioFormat>
#include <QAudioSink>

namespace {

QAudioFormat PlaybackFormat()
{
    QAudioFormat format;
    format.setSampleRate(kPlaybackRate);
    format.setChannelCount(kPlaybackChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

SinkWorker::SinkWorker(const QAudioDevice& device)
    : device_(device)
{
}

SinkWorker::~SinkWorker()
{
    Halt();
}

void SinkWorker::Play(const QByteArray& samples)
{
    // A fresh sink for every clip, made on this thread where its timers run:
    // Qt 6.4's PulseAudio sink, stopped and started again a few times, stays
    // silent from then on with no error.
    Halt();
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(samples);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device_, PlaybackFormat());
    // A server that went away fails this start and every later one; Qt has
    // said so in one line of its own, so nothing more is logged here.
    sink_->start(buffer_.get());
}

void SinkWorker::Halt()
{
    // The sink is stopped and gone before its bytes are.
    if (sink_)
        sink_->stop();
    sink_.reset();
    buffer_.reset();
}
