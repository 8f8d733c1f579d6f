// Texts are looked up anew at every use (status line, title, boxes): what one
// lookup costs in the built-in file and in a large language module.
#include "platform/IniFile.h"
#include "platform/ResourceSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A module with many form keys before its string table, the worst case for
// a lookup that scans the file.
QByteArray LargeModule(int formKeys)
{
    QByteArray bytes = "[TZVRKFm]\n";
    for (int i = 0; i < formKeys; ++i)
        bytes += "Component" + QByteArray::number(i) + ".Caption=Caption number " + QByteArray::number(i) + "\n";
    bytes += "[Strings]\n";
    for (int id = 65312; id < 65400; ++id)
        bytes += QByteArray::number(id) + "=Text of entry " + QByteArray::number(id) + "\n";
    return bytes;
}

void BM_TextBuiltIn(benchmark::State& state)
{
    const ResourceSource source;
    for (auto _ : state)
        benchmark::DoNotOptimize(source.Text(65340));
}
BENCHMARK(BM_TextBuiltIn);

void BM_TextLargeModule(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mirvala.ENU");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(LargeModule(static_cast<int>(state.range(0))));
    file.close();
    ResourceSource source;
    source.UseModule(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(source.Text(65399));
}
BENCHMARK(BM_TextLargeModule)->Arg(100)->Arg(400);

void BM_ReadSettingsFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZVRK.ini");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("[Options]\nN=5\nSpeed=500\nGrid=16711680\nBackground=8421504\nSound=1\nLanguage=0\n");
    file.close();
    for (auto _ : state) {
        const IniFile ini(path);
        benchmark::DoNotOptimize(ini.ReadInteger("Options", "Language", -1));
    }
}
BENCHMARK(BM_ReadSettingsFile);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
