object Main: TNoSuchForm
end
