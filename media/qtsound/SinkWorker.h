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
    std::unique_ptr<QAudioSink> sink_;
    QBuffer buffer_;
};
