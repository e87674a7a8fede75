// Compiled on its own with one layer's include folders and ZD_PROBE_HEADER naming one header: it
// builds only when that header leaves the JSON library's full header out (only the engine's own
// files read JSON; every file that registers a field would otherwise parse it).
#include ZD_PROBE_HEADER

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "the full JSON header is included"
#endif

int main() {
    return 0;
}
