// no table here
int main() { return 0; }
