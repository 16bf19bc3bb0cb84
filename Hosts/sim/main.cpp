#include <cstdio>
int main() {
  std::fprintf(stderr, "plindor-sim: sim host not built yet\n");
  return 1;
}
