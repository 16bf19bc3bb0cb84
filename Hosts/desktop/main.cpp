#include <cstdio>
int main() {
  std::fprintf(stderr, "plindor: desktop host not built yet\n");
  return 1;
}
