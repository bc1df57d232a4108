(* A bounded queue of integers.
   (* Nested remarks are allowed, *) and the outer comment
   goes on until its own closer. *)
UNSAFE MODULE Queue EXPORTS Main;

IMPORT IO, Fmt;

<* PRAGMA LL *>
CONST Size = 16_20;             (* 32 slots *)
      Mask = 2_11111;
      Limit = 1.5E+3;

TYPE
  T = OBJECT
    items: ARRAY [0..Size - 1] OF INTEGER;
    head, tail: CARDINAL := 0;
  METHODS
    put (x: INTEGER): BOOLEAN := Put;
  END;

PROCEDURE Put (q: T; x: INTEGER): BOOLEAN =
  BEGIN
    IF (q.tail + 1) MOD Size = q.head THEN RETURN FALSE END;
    q.items[q.tail] := x;
    q.tail := Word.And(q.tail + 1, Mask);
    RETURN TRUE;
  END Put;

<* INLINE *> PROCEDURE Show (c: CHAR) =
  BEGIN
    IO.Put("char " & Fmt.Char(c) & "\n");
    IF c = '\'' OR c = 'a''b' THEN IO.Put("quote\\") END;
  END Show;

VAR bad := 16_G1 + 12abc + 1.e5 + 0x1F;

BEGIN
  EVAL NEW(T).put(007);  `odd ~ (*
  still a comment *) Show('x');
END Queue.
