; Copy a block of memory
.model small
.code
copy proc near
        push si                 ; save registers
        push di
        mov  cx, 0100h
        mov  si, offset source
        mov  di, offset target
        cld
        rep  movsb
        fld1
        fadd st(0), st(1)
        cmp  ax, 10
        jne  done               // not equal
done:   pop  di
        pop  si
        ret
copy endp
msg     db "Done", 13, 10, '$'
# end of file
val = [bx+si] * 2 / 4 <> 1 >= 0
