// Restarting the one sink for each clip, on the sound thread.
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

SinkWorker::SinkWorker(const QAudioDevice& device) : device_(device) {}

SinkWorker::~SinkWorker()
{
    if (sink_)
        sink_->stop();
}

void SinkWorker::Play(const QByteArray& samples)
{
    // The sink is made on first use, on this thread, where its timers run.
    if (!sink_)
        sink_ = std::make_unique<QAudioSink>(device_, PlaybackFormat());
    sink_->stop();
    buffer_.close();
    buffer_.setData(samples);
    buffer_.open(QIODevice::ReadOnly);
    // A server that went away fails this start and every later one; Qt has
    // said so in one line of its own, so nothing more is logged here.
    sink_->start(&buffer_);
}

void SinkWorker::Halt()
{
    if (sink_)
        sink_->stop();
}
