#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace devices
{

// The direct link to a label scale: a text message or one PLU text to the scale's address (as stored,
// zero-padded) and port; 0 means the scale took it. The vendor's component that did this has no form on
// this platform, so the program registers none and the forms say so; tests register a fake.
class ScaleLink
{
public:
    virtual ~ScaleLink() = default;
    virtual int sendMessage(const QString& address, int port, const QString& text) = 0;
    virtual int sendSinglePlu(const QString& address, int port, const QString& pluText) = 0;
};

void setScaleLink(std::shared_ptr<ScaleLink> link);
std::shared_ptr<ScaleLink> scaleLink();
// The message shown when no scale link is there.
QString NoScaleLinkText();

// The counter scale the till reads with F5: the reading on the scale of the port number (1 to 4) in grams,
// null when the scale gives none. Its driver gave no protocol, so the program registers none and "ReadScale"
// tells the cashier that the scale cannot be reached; tests register a fake.
class CounterScale
{
public:
    virtual ~CounterScale() = default;
    virtual QVariant read(int port) = 0;
};

void setCounterScale(std::shared_ptr<CounterScale> scale);
QString CounterScaleUnreachableText();

// Publishes "ReadScale" (port number → reading, null for none).
void registerScaleOperations();

} // namespace devices
