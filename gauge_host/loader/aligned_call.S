# aligned_call.S: the one place gauge-host enters a module's code.
#
#   uintptr_t AlignedCallWord(const void* function, const uintptr_t* words, int count, ThunkRecord* record);
#   double AlignedCallDouble(same);
#
# Pushes the words as a standard call's arguments and calls the function
# with the stack pointer at 4 mod 16 on entry: a host built by another
# compiler guarantees only 4-byte alignment, so module code that assumes
# 16 must fail here as it would there. Both names are the same code: the
# result is whatever the function left in eax or on the x87 stack.
#
# The callee may break what a standard-call function must keep -- return
# with the stack pointer elsewhere than just past its arguments, or with
# ebx, esi, edi or ebp changed. The thunk finds its frame again through
# InnermostFrame, not a register, restores everything, and says what was
# broken in the record (call_gate.h's ThunkRecord):
#   +0  the thunk's frame, stored at entry, so the call gate can abandon a
#       call that never returns: it points the stuck thread at
#       AlignedCallAbandon with that frame, and the call returns 0 (0.0
#       when eax is nonzero)
#   +4  the stack pointer after the return less where it belongs
#   +8  the registers changed: 1 ebx, 2 esi, 4 edi, 8 ebp
#   +12 MXCSR as the call was entered, +16 as the callee left it
#   +20 the x87 control word as the call was entered, +22 as the callee
#       left it, +24 the x87 status word it left
#   +26 the flags it left (the direction flag is bit 10)
# and gives the caller back the state the callee may have changed: the x87
# control word and MXCSR as they were at entry, no x87 exception pending,
# the direction flag clear. This happens here, before any of the caller's
# code runs: code compiled for the host assumes all of them.
#
# The thunk's frame, below the saved ebp:
#   -4 esi, -8 edi, -12 ebx, -16 the exception handler chain,
#   -20 the enclosing call's frame, -24 where esp belongs after the return
    .intel_syntax noprefix
    .data
InnermostFrame:
    .long 0
    .text
    .globl _AlignedCallWord
    .globl _AlignedCallDouble
    .globl _AlignedCallAbandon
_AlignedCallWord:
_AlignedCallDouble:
    push ebp
    mov ebp, esp
    push esi
    push edi
    push ebx
    push dword ptr fs:[0]
    push dword ptr [InnermostFrame]
    sub esp, 4
    mov [InnermostFrame], ebp
    mov eax, [ebp + 20]
    mov [eax], ebp
    stmxcsr dword ptr [eax + 12]
    fnstcw word ptr [eax + 20]
    mov ecx, [ebp + 16]
    mov esi, [ebp + 12]
    lea eax, [ecx * 4]
    sub esp, eax
    and esp, -16
    sub esp, 8                  # the call's return address makes it 4 mod 16
    mov edi, esp
    cld
    rep movsd
    mov [ebp - 24], edi         # just past the arguments
    mov esi, [ebp - 4]          # the registers the callee keeps, as at entry
    mov edi, [ebp - 8]
    call [ebp + 8]
2:  mov edx, [InnermostFrame]
    mov ecx, esp
    sub ecx, [edx - 24]
    lea esp, [edx - 24]
    mov [edx - 24], ecx
    xor ecx, ecx
    cmp ebx, [edx - 12]
    je 3f
    or ecx, 1
3:  cmp esi, [edx - 4]
    je 4f
    or ecx, 2
4:  cmp edi, [edx - 8]
    je 5f
    or ecx, 4
5:  cmp ebp, edx
    je 6f
    or ecx, 8
6:  mov ebp, edx
    mov edx, [ebp + 20]
    mov [edx + 8], ecx
    stmxcsr dword ptr [edx + 16]
    fnstcw word ptr [edx + 22]
    fnstsw word ptr [edx + 24]
    pushfd
    pop ecx
    mov [edx + 26], cx
    fnclex
    fldcw word ptr [edx + 20]
    ldmxcsr dword ptr [edx + 12]
    cld
    pop ecx
    mov [edx + 4], ecx
    pop dword ptr [InnermostFrame]
    pop dword ptr fs:[0]
    pop ebx
    pop edi
    pop esi
    pop ebp
    ret

# Entered with ebp the abandoned call's frame and eax nonzero for a double:
# returns from it as from a call that kept everything.
_AlignedCallAbandon:
    mov [InnermostFrame], ebp   # the calls inside it are gone
    fninit                      # whatever the module left on the x87 stack
    mov edx, [ebp + 20]
    fldcw word ptr [edx + 20]   # as the call was entered, not fninit's
    test eax, eax
    jz 7f
    fldz
7:  xor eax, eax
    mov esp, [ebp - 24]
    mov ebx, [ebp - 12]
    mov esi, [ebp - 4]
    mov edi, [ebp - 8]
    jmp 2b
