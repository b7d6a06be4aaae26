// The body of the layer checks (see CMakeLists.txt): what they prove is that they link.
int main() {
    return 0;
}
