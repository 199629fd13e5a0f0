// Runs a fuzz target over every file of the folders (or files) named on the
// command line, so that the targets build and pass without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static bool runFile(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

int main(int argc, char** argv)
{
    int runs = 0;
    // The empty input always runs: every reader must refuse it cleanly.
    LLVMFuzzerTestOneInput(nullptr, 0);
    ++runs;
    for (int i = 1; i < argc; ++i) {
        struct stat st;
        if (stat(argv[i], &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            DIR* dir = opendir(argv[i]);
            if (!dir)
                continue;
            while (dirent* e = readdir(dir)) {
                if (e->d_name[0] == '.')
                    continue;
                if (runFile(std::string(argv[i]) + "/" + e->d_name))
                    ++runs;
            }
            closedir(dir);
        } else if (runFile(argv[i])) {
            ++runs;
        }
    }
    std::printf("%d inputs ran\n", runs);
    return 0;
}
