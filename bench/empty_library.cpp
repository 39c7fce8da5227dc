/* A library with nothing of its own, built and linked as the module is:
 * what loading and unloading any library costs. */
