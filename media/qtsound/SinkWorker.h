// The QAudioSink of the clip that plays and its bytes, living on the sound thread.
#pragma once

#include <QAudioDevice>
#include <QBuffer>
#include <QObject>

#include <memory>

class QAudioSink;

class SinkWorker : public QObject {
    Q_OBJECT
public:
    explicit SinkWorker(const QAudioDevice& device);
    ~SinkWorker() override;

    // Stops what plays and plays `samples` (the playback layout) from the start.
    void Play(const QByteArray& samples);
    void Halt();

private:
    QAudioDevice device_;
    // Each clip has its own bytes, declared before its sink so the sink goes
    // first: a sink that is still winding down never reads the next clip's
    // bytes, nor bytes already gone.
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_;
};
