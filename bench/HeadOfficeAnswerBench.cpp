// What reading the head office's goods answer costs: an answer of 60,000 goods rows, every field of each
// row present as a service sends it, read into records by the client's codec.
#include "outlet/soap/Codec.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kGoodsRows = 60000;

// Writing and reading share this one pair, so the names in the envelope resolve the same way on
// both sides.
const soap::Namespaces kBenchNs{u"http://tempuri.org/"_s, u"http://schemas.datacontract.org/2004/07/HO"_s};

// Walks the row type's own field list instead of naming fields, so a field added to KalaId2 is
// filled here without a change.
QByteArray goodsAnswer()
{
    soap::Record rs = soap::Record::response(u"ws_GetkalaId"_s);
    soap::Rows rows;
    rows.reserve(kGoodsRows);
    for (int i = 0; i < kGoodsRows; ++i) {
        soap::Record r = soap::Record::row(u"KalaId2"_s);
        for (const soap::FieldDef& f : r.type().fields) {
            switch (f.type) {
            case soap::FieldType::Boolean:
                r.setFlag(f.name, i % 2);
                break;
            case soap::FieldType::Decimal:
                r.setDecimal(f.name, Currency::fromRaw(12500000 + i));
                break;
            case soap::FieldType::String:
                r.setText(f.name, u"برنج ممتاز %1"_s.arg(i));
                break;
            default:
                // Every remaining field type is set as an integer. The remainder keeps values
                // within 0 to 29999, so they fit even a signed 16-bit field: row 59999 gives
                // 29999.
                r.setInteger(f.name, i % 30000);
                break;
            }
        }
        rows.push_back(std::move(r));
    }
    rs.setRows(u"ws_GetkalaIdResult"_s, std::move(rows));
    return soap::writeEnvelope(rs, kBenchNs);
}

void BM_ReadSixtyThousandGoodsRows(benchmark::State& state)
{
    // Built once before the loop, so only the reading is timed.
    const QByteArray xml = goodsAnswer();
    const soap::Operation& op = soap::operation(u"ws_GetkalaId"_s);
    for (auto _ : state) {
        // The callback maps the body element's name to its record type; any name but the
        // operation's response yields null.
        const soap::Envelope e = soap::readEnvelope(
            xml, kBenchNs, [&](const QString& n) { return n == op.response->name ? op.response : nullptr; },
            soap::ReadMode::Lenient);
        if (e.body->rows(u"ws_GetkalaIdResult"_s).size() != size_t(kGoodsRows))
            state.SkipWithError("rows lost");
    }
    // Size of the XML text in millions of bytes, not in units of 1048576.
    state.counters["MB"] = double(xml.size()) / 1e6;
}
BENCHMARK(BM_ReadSixtyThousandGoodsRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
