#pragma once

#include "MifareReader.h"

#include <functional>
#include <memory>

namespace devices
{

// Publishes the card reader's hook (the card layout over the workstation's PC/SC reader) and the card
// terminal's payment operation.
void registerDevicesForms();

// The reader the hook opens the card over: the PC/SC reader unless set (tests put a simulated card there);
// an empty function goes back to the PC/SC reader.
using MifareReaderFactory = std::function<std::unique_ptr<MifareReader>()>;
void setMifareReaderFactory(MifareReaderFactory factory);

} // namespace devices
