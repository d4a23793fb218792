// Placeholder entry point until the backends are wired in.
int main() { return 0; }
