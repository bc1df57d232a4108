(* A functional queue kept as two lists *)
structure Queue :> sig
  type 'a t
  val empty : 'a t
  val push : 'a * 'a t -> 'a t
end = struct
  type 'a t = 'a list * 'a list
  val empty = ([], [])
  fun push (x, (front, back)) = (front, x :: back)
  fun pop ([], []) = NONE
    | pop ([], back) = pop (rev back, [])
    | pop (x :: front, back) = SOME (x, (front, back))
end

val size = 1.5e3 + 0x1F
val s = "tab\t" ^ "end" @ [#"a", #"ab"]
val r = {name = "q", count = 2}
(* a comment left open
   is closed by its line *)
fun f x = if x > 10 andalso x <> 20 then ~x else x div 2; (* done *)
