// bench_durable_save IN OUT: the least a command that reads a file and saves one of the same
// size durably must do, as the floor the compile and extract commands are measured against
// (bench/compare_floor): read IN whole, write its bytes to a new file beside OUT with one
// write, flush it to the disk, rename it over OUT and flush the folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int Fail(const char* what, const std::string& path)
{
    std::perror((std::string(what) + " " + path).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_durable_save IN OUT\n");
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];
    const auto slash = out.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : out.substr(0, slash + 1);
    const std::string temp = out + ".floor";

    const int src = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
    if (src < 0) return Fail("open", in);
    struct stat st {};
    if (::fstat(src, &st) != 0) return Fail("stat", in);
    std::vector<char> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(src, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail("read", in);
        got += static_cast<std::size_t>(n);
    }
    ::close(src);

    const int dst = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (dst < 0) return Fail("open", temp);
    if (::write(dst, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return Fail("write", temp);
    if (::fsync(dst) != 0) return Fail("fsync", temp);
    if (::close(dst) != 0) return Fail("close", temp);
    if (::rename(temp.c_str(), out.c_str()) != 0) return Fail("rename", out);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Fail("open", folder);
    if (::fsync(dir) != 0) return Fail("fsync", folder);
    ::close(dir);
    return 0;
}
