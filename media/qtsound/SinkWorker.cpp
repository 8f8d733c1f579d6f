// Restarting the one sink for each clip, on the sound thread.
#include "SinkWorker.h"

#include "media/WaveFormat.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QDebug>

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
    sink_->start(&buffer_);
    if (sink_->error() != QAudio::NoError)
        NoteError();
}

void SinkWorker::Halt()
{
    if (sink_)
        sink_->stop();
}

void SinkWorker::NoteError()
{
    // A server that went away fails every later start too: one line is enough.
    if (reported_)
        return;
    reported_ = true;
    qInfo("mirvala: the sound output failed (error %d); the game goes on silent", int(sink_->error()));
}
