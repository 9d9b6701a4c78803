// What the import of the tax authority's goods list costs: a file of 30,000 rows (a header, then the
// authority's eight columns) read into TaxKalaExcel of the local store, in UTF-8 and in the Windows
// Persian code page, replacing the table each time; and the same file again over a full table, where
// every row is skipped as present.
#include "goods/CsvText.h"
#include "goods/TaxKalaImport.h"

#include "core/data/UDM0.h"
#include "core/data/UDM2.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kTaxRows = 30000;

// The file's text: Persian descriptions with a comma inside quotes, every third row exempt.
QString taxFileText()
{
    QString text = u"شناسه کالا,نوع,واحد,گروه,وضعیت,نرخ,کد,شرح کالا\r\n"_s;
    for (int i = 1; i <= kTaxRows; ++i)
        text += u"27%1,کالا,عدد,خوراکی,%2,%3,x,\"شير کم چرب %4, بسته يک ليتري\"\r\n"_s
                    .arg(i, 11, 10, QLatin1Char('0'))
                    .arg(i % 3 == 0 ? u"معاف"_s : u"مشمول"_s)
                    .arg(i % 3 == 0 ? 0 : 10)
                    .arg(i);
    return text;
}

// Code page 1256 bytes of text the code page holds (the Arabic yeh and kaf above are in it).
QByteArray toWindows1256(const QString& text)
{
    QHash<char16_t, char> back;
    for (int b = 0x80; b < 0x100; ++b)
        back.insert(goods::fromWindows1256(QByteArray(1, char(b))).at(0).unicode(), char(b));
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += c.unicode() < 0x80 ? char(c.unicode()) : back.value(c.unicode(), '?');
    return out;
}

struct TaxBenchSetup {
    TaxBenchSetup()
    {
        AppFolder = dir.path();
        store.OpenLocalStore();
        const QString text = taxFileText();
        utf8 = write(u"tax-utf8.csv"_s, text.toUtf8());
        codePage = write(u"tax-1256.csv"_s, toWindows1256(text));
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
    TFDM2 store;
    QString utf8, codePage;
};

TaxBenchSetup& taxSetup()
{
    static TaxBenchSetup s;
    return s;
}

void importInto(benchmark::State& state, const QString& path, bool replace)
{
    TaxBenchSetup& s = taxSetup();
    goods::TaxImportResult r;
    for (auto _ : state) {
        r = goods::importTaxKalaFile(s.store.FDConnection1(), path, replace);
        benchmark::DoNotOptimize(r.added);
    }
    if (!r.ok || (replace && r.added != kTaxRows))
        state.SkipWithError("the import did not read the file");
    state.counters["added"] = r.added;
    state.counters["existing"] = r.existing;
}

void BM_TaxImportUtf8(benchmark::State& state)
{
    importInto(state, taxSetup().utf8, true);
}
BENCHMARK(BM_TaxImportUtf8)->Unit(benchmark::kMillisecond);

void BM_TaxImportCodePage(benchmark::State& state)
{
    importInto(state, taxSetup().codePage, true);
}
BENCHMARK(BM_TaxImportCodePage)->Unit(benchmark::kMillisecond);

void BM_TaxImportAgainSkipsEveryRow(benchmark::State& state)
{
    goods::importTaxKalaFile(taxSetup().store.FDConnection1(), taxSetup().utf8, true);
    importInto(state, taxSetup().utf8, false);
}
BENCHMARK(BM_TaxImportAgainSkipsEveryRow)->Unit(benchmark::kMillisecond);

} // namespace
