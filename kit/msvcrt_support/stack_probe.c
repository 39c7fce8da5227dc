// What the compiler calls before it moves the stack pointer down by more
// than a page, which Microsoft's C runtime would bring: a function with a
// large local buffer. Windows commits a thread's stack one guard page at a
// time, so the pages must be touched in order, from the top down; skipping
// the guard page would fault. The size comes in RAX; every register but
// the flags stays as it was, as the compiler expects of this call.
__attribute__((naked)) void __chkstk(void) {
    __asm__(
        "pushq %rcx\n"
        "pushq %rax\n"
        // RCX: the stack pointer as the caller had it, above its return
        // address and the two registers saved here.
        "leaq 24(%rsp), %rcx\n"
        "1:\n"
        "cmpq $0x1000, %rax\n"
        "jb 2f\n"
        "subq $0x1000, %rcx\n"
        "testq %rcx, (%rcx)\n"
        "subq $0x1000, %rax\n"
        "jmp 1b\n"
        "2:\n"
        "subq %rax, %rcx\n"
        "testq %rcx, (%rcx)\n"
        "popq %rax\n"
        "popq %rcx\n"
        "ret\n");
}
