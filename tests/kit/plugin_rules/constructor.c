/* Runs when the module is loaded. */
int loadedValue;

__attribute__((constructor)) static void atLoad(void) {
    loadedValue = 1;
}
