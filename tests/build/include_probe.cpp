// Compiled on its own with one layer's include folders and ZD_PROBE_HEADER naming one header: it
// builds only when that layer may see the header.
#include ZD_PROBE_HEADER

int main() {
    return 0;
}
