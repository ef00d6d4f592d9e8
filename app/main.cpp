// Entry point of belltide.
#include <cstdio>

int main() {
    std::printf("belltide %s\n", BELLTIDE_VERSION);
    return 0;
}
