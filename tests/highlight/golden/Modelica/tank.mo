// A tank filled through a valve
model Tank "tank with \"level\" control"
  parameter Real area = 0.5 "cross section";
  Real level(start = 1.0e-3);
  Integer count;
  input Boolean open;
  /* Flow through the valve,
     in cubic metres per second */
  Real q;
equation
  der(level) = q / area;
  q = if open and level < 2.0 then 0.1 else 0.0;
  when level >= 2.0 then
    count = pre(count) + 1;
  end when;
  annotation(Documentation(info = "first line
second line of the same string"));
end Tank;

#pragma once
record Point 'quoted name'
  Real x, y;
end Point;
