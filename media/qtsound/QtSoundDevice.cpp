// The Qt Multimedia sound output and the entry point of its run-time module.
#include "QtSoundDevice.h"

#include "SinkWorker.h"

#include <QAudioDevice>
#include <QMediaDevices>

QtSoundDevice* QtSoundDevice::Create(QString* why)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        if (why)
            *why = QStringLiteral("no audio output");
        return nullptr;
    }
    auto* output = new QtSoundDevice;
    output->worker_ = new SinkWorker(device);
    output->worker_->moveToThread(&output->thread_);
    QObject::connect(&output->thread_, &QThread::finished, output->worker_, &QObject::deleteLater);
    output->thread_.setObjectName(QStringLiteral("mirvala-sound"));
    output->thread_.start();
    return output;
}

QtSoundDevice::QtSoundDevice() = default;

QtSoundDevice::~QtSoundDevice()
{
    // Queued behind every request still waiting, so they all run first.
    QMetaObject::invokeMethod(
        worker_, [thread = &thread_] { thread->quit(); }, Qt::QueuedConnection);
    thread_.wait();
}

void QtSoundDevice::Start(const SoundClip& clip, unsigned /*flags*/)
{
    // A queued call: the UI thread only posts an event; the samples are shared, not copied.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, samples = clip.Samples] { worker->Play(samples); }, Qt::QueuedConnection);
}

void QtSoundDevice::Stop()
{
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->Halt(); }, Qt::QueuedConnection);
}

extern "C" Q_DECL_EXPORT SoundDevice* MirvalaCreateSoundDevice(QString* why)
{
    return QtSoundDevice::Create(why);
}
