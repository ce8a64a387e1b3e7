// The floor of a command that reads a waveform file: a C++ program that only
// opens the file named on its command line and reads it whole.
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        return 1;
    }
    std::vector<char> data(1 << 16);
    size_t total = 0;
    size_t n = 0;
    while ((n = std::fread(data.data(), 1, data.size(), file)) > 0) {
        total += n;
    }
    std::fclose(file);
    std::printf("%zu\n", total);
    return 0;
}
