/*
 * Sounds a tone through the installed device callback, or the desktop bell when there is none, on
 * the calling thread.
 */
#include "Tone.h"

#include <QApplication>
#include <QThread>

#include <mutex>

namespace
{

std::mutex g_toneMutex;
platform::ToneDevice g_device;

} // namespace

void PlayTone(int frequency, int duration)
{
    platform::ToneDevice device;
    {
        // Copied so that the device runs without the lock, and a long tone does not hold up
        // setToneDevice.
        std::lock_guard lock(g_toneMutex);
        device = g_device;
    }
    if (device) {
        device(frequency, duration);
        return;
    }
    if (frequency <= 0 || duration <= 0) // (0, 0): nothing sounds beyond the call
        return;
    QApplication::beep();
    QThread::msleep(static_cast<unsigned long>(duration));
}

namespace platform
{

void setToneDevice(ToneDevice device)
{
    std::lock_guard lock(g_toneMutex);
    g_device = std::move(device);
}

} // namespace platform
