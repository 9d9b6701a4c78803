#include "DevicesForms.h"

#include "CardTerminal.h"
#include "DibalExport.h"
#include "MifareCard.h"
#include "PcscReader.h"
#include "ScaleLinks.h"
#include "UScale.h"

namespace devices
{

namespace
{

MifareReaderFactory& readerFactory()
{
    static MifareReaderFactory factory;
    return factory;
}

} // namespace

void setMifareReaderFactory(MifareReaderFactory factory)
{
    readerFactory() = std::move(factory);
}

void registerDevicesForms()
{
    CardReaderHook.publish([](const CardReaderSettings& settings,
                              bool& createCorrectly) -> std::unique_ptr<TCard> {
        std::unique_ptr<MifareReader> reader =
            readerFactory() ? readerFactory()() : std::make_unique<PcscMifareReader>(SystemCardTransport());
        return std::make_unique<TMifareCard>(std::move(reader), settings, createCorrectly);
    });
    registerCardTerminalOperations();
    registerScaleOperations();
    registerScaleForms();
    registerDibalForms();
}

} // namespace devices
