// Replays inputs through a fuzz entry in the normal build: each file named on
// the command line goes through LLVMFuzzerTestOneInput once, as the fuzzer
// would give it. An entry that finds a fault aborts, which fails the test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Only some entries prepare the process (an application object) first.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s INPUT...\n", argv[0]);
        return 2;
    }
    // The entries' scratch files go into a folder of this run's own, removed
    // at the end: the exit below skips the destructors that would remove them.
    std::string scratch = (std::filesystem::temp_directory_path() / "mirvala-replay-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    setenv("TMPDIR", scratch.c_str(), 1);
    std::error_code ignored;
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            std::filesystem::remove_all(scratch, ignored);
            return 2;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::printf("replaying %s (%zu bytes)\n", argv[i], bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::filesystem::remove_all(scratch, ignored);
    std::printf("%d inputs replayed without a fault\n", argc - 1);
    std::fflush(stdout);
    // Ends as libFuzzer does, without static destructors: an entry's
    // function-local application object would otherwise be destroyed after
    // Qt's own globals and crash the exit.
    std::_Exit(0);
}
