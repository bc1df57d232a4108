unit Counter;

{ A small counter with a change event,
  written for the reference dump. }

interface

uses Classes, SysUtils;

type
  TCounter = class(TComponent)
  private
    FValue: Integer;
    FOnChange: TNotifyEvent;
    procedure SetValue(const AValue: Integer);
  public
    procedure Increment; overload;
    procedure Increment(Step: Integer); overload;
    function AsText: string; virtual;
  published
    property Value: Integer read FValue write SetValue default 0;
    property OnChange: TNotifyEvent read FOnChange
      write FOnChange;
  end;

implementation

(* Sets the value and tells the listener (*) once. *)
procedure TCounter.SetValue(const AValue: Integer);
begin
  if AValue <> FValue then
  begin
    FValue := AValue;
    if Assigned(FOnChange) then FOnChange(Self);
  end;
end;

procedure TCounter.Increment;
begin
  SetValue(FValue + 1); // one step
end;

procedure TCounter.Increment(Step: Integer);
var
  i: Integer;
begin
  for i := 1 to Step do Increment;
end;

function TCounter.AsText: string;
begin
  Result := 'Count: ' + IntToStr(FValue) + #13#10 + 'It''s $' + IntToHex($FF, 2);
  if FValue > 1.5e3 then Result := Result + '!';
end;

function Swap16(W: Word): Word; assembler;
asm
  MOV AX, W     { load }
  XCHG AL, AH
end;

end.
